// SPDX-License-Identifier: MIT
// Device tilt in the browser: whether the page may have it, and which way its axes point.

// iOS and iPadOS browsers (all WebKit) report device-motion signs opposite to the others'.
// iPadOS says "Macintosh" in its user agent; only its touch points give it away.
export function isAppleMobile(nav) {
  const agent = nav?.userAgent ?? '';
  if (/iPhone|iPad|iPod/.test(agent)) return true;
  return /Macintosh/.test(agent) && (nav?.maxTouchPoints ?? 0) > 1;
}

export function motionSign(nav) {
  return isAppleMobile(nav) ? -1 : 1;
}

// Asks for motion access where the browser wants a tap first (iOS); call it from the tap itself.
// Resolves to "granted", "refused", "unavailable" (no motion events at all) or "insecure"
// (motion events reach only https pages and the machine's own loopback).
export async function requestMotionAccess(win) {
  if (!win.isSecureContext) return 'insecure';
  const DeviceMotion = win.DeviceMotionEvent;
  if (typeof DeviceMotion === 'undefined') return 'unavailable';
  if (typeof DeviceMotion.requestPermission !== 'function') return 'granted';
  try {
    return (await DeviceMotion.requestPermission()) === 'granted' ? 'granted' : 'refused';
  } catch {
    return 'refused'; // thrown when not asked from a tap, or when the user said no before
  }
}
