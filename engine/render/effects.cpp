/*
 * Ages and moves particles and trail points on the frame clock, and works out the colour and size
 * drawing asks for. An emitter's methods share one particle list: update hands the frame's delta
 * to simulate, which ages the living, drops the expired and passes the whole particles now due to
 * emit. A trail does its work in lateUpdate, dropping old points from the front of its queue and
 * renewing or adding at the back. Particles store an age, while trail points store the time they
 * were laid, so a point's age has to be taken against now().
 */
#include "engine/render/effects.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"

namespace tg {

void ParticleEmitter::awake() {
  if (playOnAwake) play();
}

void ParticleEmitter::play() {
  // Calling play() on a running emitter keeps its elapsed time, so a non-looping run is not
  // prolonged, but the burst below goes out again.
  if (!playing_) playTime_ = 0;
  playing_ = true;
  if (burstOnPlay > 0) emit(burstOnPlay);
}

void ParticleEmitter::stop() {
  playing_ = false;
  owed_ = 0;
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::emit(int count) {
  std::uniform_real_distribution<float> unit(0, 1);
  Vec3 origin = object().position();
  Quat rot = object().rotation();
  float cone = spread * kDeg2Rad;
  // What does not fit under maxParticles is dropped, not queued: with 990 living and a limit of
  // 1000, emit(50) adds 10.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone, evenly over its cap.
    float cosA = 1 - unit(rng_) * (1 - std::cos(cone));
    float sinA = std::sqrt(std::fmax(0.0f, 1 - cosA * cosA));
    float turn = unit(rng_) * 2 * kPi;
    // The cone is built around local +Z and turned once. Position and velocity are fixed at birth,
    // so later moves of the object do not carry living particles along.
    Vec3 dir = rot * Vec3{sinA * std::cos(turn), sinA * std::sin(turn), cosA};
    particles_.push_back({origin, dir * startSpeed, 0, startLifetime});
  }
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0) return;
  Vec3 g{0, -9.81f * gravity, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Removing before emitting frees room under maxParticles in the same step, and new particles are
  // not aged until the next one.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  playTime_ += dt;
  if (!looping && playTime_ >= duration) {
    playing_ = false;
    return;
  }
  // Returning before owed_ grows means time spent switched off is not paid back as a burst later.
  if (!emissionEnabled || emissionRate <= 0) return;
  owed_ += emissionRate * dt;
  int n = static_cast<int>(owed_ + 1e-4f);  // sums of small steps fall just short of whole
  // At 10 per second and steps of 0.016 s each step owes 0.16: the seventh reaches 1.12, emits one
  // and carries 0.12. The nudge above can leave a tiny negative carry, which the next step
  // absorbs.
  owed_ -= static_cast<float>(n);
  emit(n);
}

void ParticleEmitter::update() { simulate(ctx().time.deltaTime); }

Color ParticleEmitter::colorOf(const Particle& p) const {
  Color c = lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1);
  if (material) c = {c.r * material->color.r, c.g * material->color.g, c.b * material->color.b, c.a * material->color.a};
  return c;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
  return lerpf(startSize, endSize, p.lifetime > 0 ? p.age / p.lifetime : 1);
}

void ParticleEmitter::reflect(TypeBuilder<ParticleEmitter>& t) {
  t.field("playOnAwake", &ParticleEmitter::playOnAwake)
      .field("looping", &ParticleEmitter::looping)
      .field("duration", &ParticleEmitter::duration)
      .field("emissionRate", &ParticleEmitter::emissionRate)
      .field("emissionEnabled", &ParticleEmitter::emissionEnabled)
      .count("burstOnPlay", &ParticleEmitter::burstOnPlay, ParticleEmitter::kMostParticles)
      .field("startLifetime", &ParticleEmitter::startLifetime)
      .field("startSpeed", &ParticleEmitter::startSpeed)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("startColor", &ParticleEmitter::startColor)
      .field("endColor", &ParticleEmitter::endColor)
      .field("gravity", &ParticleEmitter::gravity)
      .field("spread", &ParticleEmitter::spread)
      .count("maxParticles", &ParticleEmitter::maxParticles, ParticleEmitter::kMostParticles)
      .field("material", &ParticleEmitter::material)
      .op("play", &ParticleEmitter::play)
      .op("stop", &ParticleEmitter::stop)
      .op("clear", &ParticleEmitter::clear)
      .op("emit", &ParticleEmitter::emit)
      .op("setEmissionRate", &ParticleEmitter::setEmissionRate)
      .op("setEmissionEnabled", &ParticleEmitter::setEmissionEnabled);
}

double TrailRenderer::now() const { return ctx().time.time; }

void TrailRenderer::setTime(float t) {
  time = t;
  if (t < 0) points_.clear();
}

void TrailRenderer::lateUpdate() {
  if (time <= 0) {
    points_.clear();
    return;
  }
  double t = now();
  while (!points_.empty() && t - points_.front().time > static_cast<double>(time)) points_.pop_front();
  // With emitting off, the points already laid still expire above, so the trail shrinks away.
  if (!emitting) return;
  Vec3 p = object().position();
  // The newest point follows the object until it has moved far enough for a new one.
  if (points_.size() >= 2 && distance(points_[points_.size() - 2].position, p) < minVertexDistance) {
    points_.back() = {p, t};
    return;
  }
  if (!points_.empty() && distance(points_.back().position, p) < minVertexDistance) {
    // A resting object renews its last point instead of stacking new ones. With a spacing of 0.05,
    // a move of 0.03 changes only the time.
    points_.back().time = t;
    return;
  }
  points_.push_back({p, t});
}

float TrailRenderer::widthAt(double age) const {
  return lerpf(startWidth, endWidth, time > 0 ? static_cast<float>(age / static_cast<double>(time)) : 1);
}

Color TrailRenderer::colorAt(double age) const {
  Color c = lerp(startColor, endColor, time > 0 ? clamp01(static_cast<float>(age / static_cast<double>(time))) : 1);
  if (material) c = {c.r * material->color.r, c.g * material->color.g, c.b * material->color.b, c.a * material->color.a};
  return c;
}

void TrailRenderer::reflect(TypeBuilder<TrailRenderer>& t) {
  // Goes through setTime, so a negative value set from content clears the trail at once.
  t.property<float>("time", &TrailRenderer::getTime, &TrailRenderer::setTime)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("emitting", &TrailRenderer::emitting)
      .field("material", &TrailRenderer::material)
      .op("clear", &TrailRenderer::clear)
      .op("setTime", &TrailRenderer::setTime);
}

}  // namespace tg
