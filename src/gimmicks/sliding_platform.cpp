// SPDX-License-Identifier: MIT
#include "gimmicks/sliding_platform.h"

#include "gimmicks/slide_law.h"
#include "gimmicks/switch_binding.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace tb {

using gimmicks::AxisOf;

void SlidingPlatform::OnCreate() { button_Script = gimmicks::BindFloorSwitch(buttonObj, *this); }

void SlidingPlatform::OnFirstFrame() { defaultPos = GetTransform().Position(); }

void SlidingPlatform::OnPhysicsStep() {
  if (awake) {
    MoveObject();
  } else if (!buttonObj) {
    // Repeated in every physics step while the platform is neither awake nor given a switch
    // object.
    log::Write(rules_.missingSwitchLine);
  } else if (gimmicks::SwitchPressed(button_Script)) {
    TriggerMoveObject();
  }
}

void SlidingPlatform::MoveObject() { Step(false); }

void SlidingPlatform::TriggerMoveObject() { Step(true); }

void SlidingPlatform::Step(bool switchStarted) {
  const float stepSeconds = time::FixedDeltaTime();
  // Added before the time is used, so the first switch-started step already moves by one step's
  // worth of time.
  if (switchStarted && rules_.switchTimeEveryStep) timeElapsed += stepSeconds;

  const Vec3 position = GetTransform().Position();
  endPos = position;
  offsetPos = position - defaultPos;

  const gimmicks::SlideAxis slide = gimmicks::ChooseSlideAxis({moveValueX, moveValueY, moveValueZ});
  // No travel on any axis: the platform is left alone, but endPos and offsetPos have already been
  // refreshed.
  if (slide.axis < 0) return;
  const float start = AxisOf(defaultPos, slide.axis);

  float coordinate = 0.0f;
  if (loopOnOff) {
    // timeElapsed pauses while the switch is released, so the swing resumes where it stopped. The
    // game clock runs on, so with it the target can jump at the next press.
    const float t = switchStarted && rules_.switchTimeEveryStep ? timeElapsed : time::GameTime();
    coordinate = gimmicks::LoopCoordinate(start, slide.travel, t, movSpeed);
  } else {
    if (switchStarted && !rules_.switchTimeEveryStep) timeElapsed += stepSeconds;
    // The test sees the position before this step's move, so the last move may overshoot. With
    // travel 1, speed 2 and steps of 0.3 s, switch-started targets are 0.6 and then 1.2, and the
    // step after that stops.
    if (gimmicks::OneWayAtEnd(AxisOf(offsetPos, slide.axis), slide.travel)) {
      // At the end: stay, and release the switch so everything else on it stops too.
      if (switchStarted && button_Script) button_Script->buttonOnOff = false;
      return;
    }
    const float t = switchStarted ? timeElapsed : time::GameTime();
    coordinate = gimmicks::OneWayCoordinate(start, slide.travel, t, movSpeed);
  }

  // Off the chosen axis the platform keeps its start coordinates, so a push sideways is undone.
  Vec3 target = defaultPos;
  gimmicks::SetAxis(target, slide.axis, coordinate);
  ApplyTarget(target);
}

}  // namespace tb
