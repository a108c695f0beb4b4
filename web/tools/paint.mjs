// SPDX-License-Identifier: MIT
// Antialiased shapes from signed distance functions (pixels, negative inside), painted over an
// image of premultiplied float RGBA: the same way the game's own interface sprites are drawn.

export const rgb = (r, g, b) => [r / 255, g / 255, b / 255];
export const navy = rgb(26, 52, 112);

const clamp01 = (v) => Math.min(1, Math.max(0, v));
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const smoothstep = (e0, e1, x) => {
  const t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
};

export class Image {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.pixels = new Float32Array(width * height * 4);
  }

  over(x, y, color, opacity) {
    if (opacity <= 0) return;
    const a = Math.min(1, opacity);
    const i = (y * this.width + x) * 4;
    const p = this.pixels;
    const keep = 1 - a;
    p[i] = color[0] * a + p[i] * keep;
    p[i + 1] = color[1] * a + p[i + 1] * keep;
    p[i + 2] = color[2] * a + p[i + 2] * keep;
    p[i + 3] = a + p[i + 3] * keep;
  }

  // Straight (not premultiplied) 8-bit RGBA, as PNG files hold it.
  toRgba8() {
    const out = new Uint8Array(this.width * this.height * 4);
    for (let i = 0; i < out.length; i += 4) {
      const a = this.pixels[i + 3];
      for (let c = 0; c < 3; c++) out[i + c] = a > 0 ? Math.round(clamp01(this.pixels[i + c] / a) * 255) : 0;
      out[i + 3] = Math.round(clamp01(a) * 255);
    }
    return out;
  }
}

// Paints `distance(x, y)` with `color(x, y)`; points are given in design units and mapped to pixels
// by `scale` (pixels per unit) and `origin` (the design point at pixel 0, 0).
export function paintShape(image, view, distance, color, opacity = 1) {
  for (let py = 0; py < image.height; py++) {
    for (let px = 0; px < image.width; px++) {
      const x = (px + 0.5) / view.scale + view.origin[0];
      const y = (py + 0.5) / view.scale + view.origin[1];
      const cover = clamp01(0.5 - distance(x, y) * view.scale);
      if (cover > 0) image.over(px, py, color(x, y), cover * opacity);
    }
  }
}

// A soft shadow of the shape, moved by `offset` and blurred over `blur` (design units).
export function paintShadow(image, view, distance, offset, blur, opacity) {
  for (let py = 0; py < image.height; py++) {
    for (let px = 0; px < image.width; px++) {
      const x = (px + 0.5) / view.scale + view.origin[0] - offset[0];
      const y = (py + 0.5) / view.scale + view.origin[1] - offset[1];
      const cover = smoothstep(blur, -blur, distance(x, y));
      if (cover > 0) image.over(px, py, navy, cover * opacity);
    }
  }
}

export const verticalGradient = (top, bottom, from, to) => (x, y) => mix(top, bottom, clamp01((y - from) / (to - from)));

export function circleDistance(cx, cy, r) {
  return (x, y) => Math.hypot(x - cx, y - cy) - r;
}

export function roundedBoxDistance(cx, cy, halfW, halfH, radius) {
  return (x, y) => {
    const qx = Math.abs(x - cx) - halfW + radius;
    const qy = Math.abs(y - cy) - halfH + radius;
    return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - radius;
  };
}

function segmentDistance(x, y, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const t = clamp01(((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy));
  return Math.hypot(x - a[0] - t * dx, y - a[1] - t * dy);
}

export function polygonDistance(points) {
  return (x, y) => {
    let best = Infinity;
    let inside = false;
    for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
      const a = points[j], b = points[i];
      best = Math.min(best, segmentDistance(x, y, a, b));
      if (b[1] > y !== a[1] > y && x < ((a[0] - b[0]) * (y - b[1])) / (a[1] - b[1]) + b[0]) inside = !inside;
    }
    return inside ? -best : best;
  };
}

export function ellipseDistance(cx, cy, rx, ry, radians) {
  const c = Math.cos(-radians), s = Math.sin(-radians);
  return (x, y) => {
    const qx = (x - cx) * c - (y - cy) * s;
    const qy = (x - cx) * s + (y - cy) * c;
    return (Math.hypot(qx / rx, qy / ry) - 1) * Math.min(rx, ry);
  };
}

// A shiny ball lit from the upper left.
export function paintSphere(image, view, cx, cy, radius, base) {
  const norm = (v) => {
    const l = Math.hypot(...v);
    return v.map((c) => c / l);
  };
  const light = norm([-0.45, -0.6, 0.66]);
  const half = norm([light[0], light[1], light[2] + 1]);
  const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  paintShape(image, view, circleDistance(cx, cy, radius), (x, y) => {
    const dx = (x - cx) / radius, dy = (y - cy) / radius;
    const dz = Math.sqrt(Math.max(0, 1 - dx * dx - dy * dy));
    const n = [dx, dy, dz];
    const diffuse = Math.max(0, dot(n, light));
    const specular = Math.pow(Math.max(0, dot(n, half)), 48);
    const rim = Math.pow(1 - dz, 3) * 0.35;
    return base.map((c) => clamp01(c * (0.38 + 0.7 * diffuse) + 0.85 * specular + rim));
  });
}
