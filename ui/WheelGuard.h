#pragma once
// The mouse wheel never changes an input the user has not chosen. A list, a spin box or a slider
// takes the wheel only while it has the keyboard focus, which a click or the Tab key gives it;
// otherwise the wheel goes on to what holds it and scrolls the page, as it does over a caption.
// The wheel itself gives no focus. One application-wide rule: every form and page built after
// it is in force (and every one shown later) gets it without code of its own.

// Puts the rule in force for the running application; further calls do nothing.
void InstallWheelGuard();
