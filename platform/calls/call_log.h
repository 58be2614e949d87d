#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/calls/call_faults.h"
#include "platform/calls/call_record.h"
#include "platform/calls/call_recorder.h"
#include "platform/calls/hresult.h"

namespace platform {

namespace detail {
// Whether a call made now has to be reported: read on every platform call, so it is a plain
// flag that needs no guard of a function-local static.
inline constinit bool callLogListening = false;
}  // namespace detail

// Every platform object reports each call here. Three listeners may take part: the recorder
// (tests), the faults that make calls fail on demand (tests) and an observer (tvfm-ctl
// --trace). While none of them is active a call costs one check: no argument text, no record,
// no fault lookup. It belongs to the GUI thread.
class CallLog {
 public:
  static CallLog& Instance() {
    static CallLog log;
    return log;
  }

  void SetRecording(bool on) {
    recorder_.SetOn(on);
    Update();
  }
  const std::vector<CallRecord>& Records() const { return recorder_.Records(); }
  // Forgets the records and numbers the calls from 0 again (see FailCallNumber).
  void Clear() {
    recorder_.Clear();
    faults_.Restart();
  }

  void FailCall(std::string interface, std::string method, HRESULT hr, int occurrence = 0,
                std::string args = {}) {
    faults_.FailCall(std::move(interface), std::move(method), hr, occurrence, std::move(args));
    Update();
  }
  // Fails the call that will stand at this index of Records(), counting from the last Clear().
  void FailCallNumber(std::size_t index, HRESULT hr) {
    faults_.FailCallNumber(index, hr);
    Update();
  }
  void ClearFaults() {
    faults_.Clear();
    Update();
  }

  // Told of each call as it ends, after the calls it made.
  void SetObserver(std::function<void(const CallRecord&)> observer) {
    observer_ = std::move(observer);
    Update();
  }

  // While a Quiet lives, calls are neither recorded, failed nor observed: the platform's own
  // plumbing (an interface query between two of its objects) is not a call that tvfm made.
  class Quiet {
   public:
    Quiet() {
      ++Instance().quiet_;
      Instance().Update();
    }
    ~Quiet() {
      --Instance().quiet_;
      Instance().Update();
    }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
  };

  // Whether a call made now has to be reported at all.
  static bool Listening() { return detail::callLogListening; }

 private:
  friend class TracedCall;

  void Update() {
    detail::callLogListening =
        (recorder_.on() || !faults_.empty() || observer_ != nullptr) && quiet_ == 0;
  }

  CallRecorder recorder_;
  CallFaults faults_;
  std::function<void(const CallRecord&)> observer_;
  int quiet_ = 0;
  int depth_ = 0;  // calls under way that were reported
};

// Reports one call to the log for the duration of a platform method, if the log listens.
// The arguments are text or a function that makes it, called only then.
class TracedCall {
 public:
  template <typename Args>
  TracedCall(const char* interface, const char* method, Args&& args) {
    if (CallLog::Listening()) Start(interface, method, ArgsText(args));
  }
  TracedCall(const TracedCall&) = delete;
  TracedCall& operator=(const TracedCall&) = delete;
  ~TracedCall() {
    if (listened_) End(E_UNEXPECTED);
  }

  // The result that a fault asks this call to give, if any.
  std::optional<HRESULT> fault() const { return listened_ ? listened_->fault : std::nullopt; }
  void SetData(const void* bytes, std::size_t size) {
    if (listened_) KeepData(bytes, size);
  }
  HRESULT Finish(HRESULT result) {
    if (listened_) End(result);
    return result;
  }

 private:
  template <typename Args>
  static std::string ArgsText(Args& args) {
    if constexpr (std::is_invocable_v<Args&>) {
      return std::string(args());
    } else {
      static_assert(std::is_convertible_v<Args&, const char*>,
                    "argument text is a literal or a function that makes it");
      return std::string(args);
    }
  }

  void Start(const char* interface, const char* method, std::string args);
  void KeepData(const void* bytes, std::size_t size);
  void End(HRESULT result);

  struct Listened {
    CallRecord record;
    std::size_t index;  // in the recorder
    std::optional<HRESULT> fault;
  };
  std::unique_ptr<Listened> listened_;  // only while the log listens to this call
};

namespace detail {
// Kept out of line, so that a call nobody listens to stays small. The functions come by value
// (they hold references only), so that they are made only on this path.
template <typename Args, typename Body>
[[gnu::noinline]] HRESULT ListenedCall(const char* interface, const char* method, Args args,
                                       Body body) {
  TracedCall call(interface, method, args);
  if (call.fault()) return call.Finish(*call.fault());
  return call.Finish(body());
}
}  // namespace detail

// Runs a method body under a TracedCall, unless a fault answers for it. While the log does not
// listen, only the body runs.
template <typename Args, typename Body>
HRESULT Traced(const char* interface, const char* method, Args&& args, Body&& body) {
  if (!CallLog::Listening()) [[likely]]
    return body();
  return detail::ListenedCall<std::decay_t<Args>, std::decay_t<Body>>(interface, method, args,
                                                                      body);
}

}  // namespace platform
