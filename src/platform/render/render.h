// SPDX-License-Identifier: MIT
// The render module's public surface: what game code and the program may use.
//
//   device.h         frame rate, v-sync, sleep timeout, screen size, safe area, platform
//   material.h       Texture, Material, LoadTexture, LoadMaterial ("_Color", "_EmissionColor")
//   mesh.h           built-in shapes and mesh files
//   mesh_renderer.h  MeshRenderer component (GetMaterial: the renderer's own instance)
//   camera.h         Camera component, MainCamera()
//   light.h          DirectionalLight component, MainLight()
//   sky.h            RenderSettings component, SetSkyMaterial, ambient light
//   window.h         the SDL2 window and GL context
//   renderer.h       the renderer system, screenshots
//   display.h        window + renderer in one, for playing and `tiltball shot`
#pragma once

#include "platform/render/camera.h"
#include "platform/render/device_settings.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sky.h"
#include "platform/render/window.h"
