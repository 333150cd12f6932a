#pragma once
// Weak references to objects and components: a reference to something that was removed reads
// as null instead of dangling, which is what game code expects of a missing object.
#include <memory>

namespace tg {

struct LifeToken {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p, std::shared_ptr<LifeToken> token) : ptr_(p), token_(std::move(token)) {}
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.token()) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  T* raw() const { return ptr_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

// Anything that can be referred to weakly.
class Referable {
 public:
  Referable() = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  virtual ~Referable() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <class T>
Ref<T> refTo(T* p) {
  if (!p) return {};
  return Ref<T>(p, p->lifeToken());
}

}  // namespace tg
