#pragma once
// Particle emitters and trails. Both simulate in the frame loop on the scene clock, so the
// state (how many particles, which trail points) is the same headless and in a window.
#include <deque>
#include <random>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/render/material.h"

namespace tg {

struct Particle {
  Vec3 position, velocity;
  float age = 0, lifetime = 1;
};

class ParticleEmitter : public Component {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;         // seconds of emission when not looping
  float emissionRate = 10;    // particles per second while playing
  bool emissionEnabled = true;
  int burstOnPlay = 0;        // particles emitted at once when play() starts
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.2f, endSize = 0.2f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravity = 0;          // multiples of 9.81 m/s^2 downwards
  float spread = 25;          // cone half-angle around the object's forward, degrees
  int maxParticles = 1000;
  // Upper bound of maxParticles and burstOnPlay in content.
  static constexpr int kMostParticles = 100000;
  MaterialRef material;       // its colour tints the particles

  void play();
  void stop();   // no new particles; the living ones finish
  void clear();  // removes the living ones
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  void setEmissionRate(float r) { emissionRate = r; }
  void setEmissionEnabled(bool on) { emissionEnabled = on; }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle at its age, for drawing.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  // Advances by dt seconds (the frame loop calls it through update()).
  void simulate(float dt);
  // Moves the living particles with the world when its origin is moved.
  void shiftOrigin(Vec3 d) {
    for (Particle& p : particles_) p.position += d;
  }

  void awake() override;
  void update() override;
  static void reflect(TypeBuilder<ParticleEmitter>& t);

 private:
  std::vector<Particle> particles_;
  std::minstd_rand rng_{20240601u};  // its own stream: particles never shift game randomness
  bool playing_ = false;
  float playTime_ = 0;
  float owed_ = 0;  // fraction of a particle carried to the next frame
};

struct TrailPoint {
  Vec3 position;
  double time = 0;
};

class TrailRenderer : public Component {
 public:
  float time = 0.5f;  // seconds a point lives; below 0 nothing is kept
  float startWidth = 0.1f, endWidth = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  MaterialRef material;

  void clear() { points_.clear(); }
  // Moves the points already laid with the world when its origin is moved.
  void shiftOrigin(Vec3 d) {
    for (TrailPoint& p : points_) p.position += d;
  }
  void setTime(float t);
  float getTime() const { return time; }
  const std::deque<TrailPoint>& points() const { return points_; }
  // Width and colour at a point's age.
  float widthAt(double age) const;
  Color colorAt(double age) const;
  double now() const;

  void lateUpdate() override;
  void onDisable() override { points_.clear(); }
  static void reflect(TypeBuilder<TrailRenderer>& t);

 private:
  std::deque<TrailPoint> points_;
};

}  // namespace tg
