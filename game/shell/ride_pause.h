#pragma once
// Pause and resume of a riding scene: the ride freezes with the time scale, and the bike keeps
// its wheelie angle over the pause.
namespace tg {

class Scene;

void pauseRide(Scene& s);
void resumeRide(Scene& s);

}  // namespace tg
