#pragma once
// A heap object handed to another thread with a posted message. An address in lParam is
// lost when the message never reaches a window procedure (the window destroyed first, the
// thread ended, the post refused) and dangles once anyone frees it twice; posted through
// PostOwned the object belongs to the receiving queue until the receiver takes it with
// TakePosted, and the queue frees what nobody took: once the message has been dispatched,
// or once the message is dropped.
//
// lParam carries a token, never an address: a stale or forged lParam finds nothing. The
// receiver takes the payload while it handles the message, on its own thread; a message
// retrieved and never dispatched (a thread message) keeps its payload until the thread
// next waits for messages, so take it before entering another message loop. A payload is
// never freed under the window layer's lock: its destructor may use windows.
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/base/core/WinTypes.h"

namespace platform {

class PostedPayload {
 public:
  template <class T>
  static std::unique_ptr<PostedPayload> Of(std::unique_ptr<T> object) {
    if (object == nullptr) return nullptr;
    return std::unique_ptr<PostedPayload>(new PostedPayload(object.release(), typeid(T), &Free<T>));
  }
  ~PostedPayload();
  PostedPayload(const PostedPayload&) = delete;
  PostedPayload& operator=(const PostedPayload&) = delete;

  // The object, when it is a T and still here; otherwise null, and whatever is held stays
  // to be freed with the payload.
  template <class T>
  std::unique_ptr<T> Take() {
    if (object_ == nullptr || *type_ != typeid(T)) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(std::exchange(object_, nullptr)));
  }

  // What lParam carries for it; unique in the process, given when it is posted.
  LPARAM Token() const { return token_; }
  void SetToken(LPARAM token) { token_ = token; }

 private:
  using Deleter = void (*)(void*);
  PostedPayload(void* object, const std::type_info& type, Deleter free)
      : object_(object), type_(&type), free_(free) {}
  template <class T>
  static void Free(void* object) {
    delete static_cast<T*>(object);
  }

  void* object_;
  const std::type_info* type_;
  Deleter free_;
  LPARAM token_ = 0;
};

// Posts `message` to `hwnd` (the calling thread's queue when null) with the payload's
// token in lParam. FALSE when the post is refused (no such window, or one being
// destroyed): the payload is freed before this returns.
BOOL PostPayload(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<PostedPayload> payload);
// On the thread that retrieved the message: the payload `lParam` names, handed over; null
// when it names none (taken already, freed, or no payload's token at all).
std::unique_ptr<PostedPayload> TakePostedPayload(LPARAM lParam);

template <class T>
BOOL PostOwned(HWND hwnd, UINT message, std::unique_ptr<T> object, WPARAM wParam = 0) {
  return PostPayload(hwnd, message, wParam, PostedPayload::Of(std::move(object)));
}

// Null as well when the payload is not a T: what it held is freed here and then.
template <class T>
std::unique_ptr<T> TakePosted(LPARAM lParam) {
  const std::unique_ptr<PostedPayload> payload = TakePostedPayload(lParam);
  return payload == nullptr ? nullptr : payload->Take<T>();
}

}  // namespace platform
