#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hresult.h"

namespace platform {

// One platform call as the caller made it.
struct CallRecord {
  std::string interface;           // "IGraphBuilder"
  std::string method;              // "AddFilter"
  std::string args;                // the arguments that matter, as text
  std::vector<std::uint8_t> data;  // bytes passed, where they matter (property requests)
  HRESULT result = S_OK;
  int depth = 0;  // 0: called by tvfm itself; 1 and more: by the platform on its behalf

  bool Is(const std::string& iface, const std::string& name) const {
    return interface == iface && method == name;
  }
  std::string Text() const;  // "IGraphBuilder.AddFilter(Capture Filter) -> S_OK"
};

// Result codes by their published names where known, else "0x80004005".
std::string ResultName(HRESULT hr);

// Every platform object reports each call here: the log records it in order, may make it fail
// on demand, and tells an observer (tvfm-ctl --trace). It belongs to the GUI thread.
class CallLog {
 public:
  static CallLog& Instance();

  // Records are kept only while recording is on (tests turn it on; the program leaves it off,
  // so that a long session does not grow a log). Faults and the observer work either way.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<CallRecord>& Records() const { return records_; }
  void Clear() {
    records_.clear();
    calls_ = 0;
  }

  // Fails calls of interface.method (args "" matches any arguments) with hr: the occurrence-th
  // such call counted from now, or every one when occurrence is 0.
  void FailCall(std::string interface, std::string method, HRESULT hr, int occurrence = 0,
                std::string args = {});
  // Fails the call that will stand at this index of Records(), counting from the last Clear().
  void FailCallNumber(std::size_t index, HRESULT hr);
  void ClearFaults();

  void SetObserver(std::function<void(const CallRecord&)> observer) {
    observer_ = std::move(observer);
  }

  // While a Quiet lives, calls are neither recorded nor failed: the platform's own plumbing
  // (an interface query between two of its objects) is not a call that tvfm made.
  class Quiet {
   public:
    Quiet() { ++Instance().quiet_; }
    ~Quiet() { --Instance().quiet_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
  };

  static constexpr std::size_t kNotRecorded = static_cast<std::size_t>(-1);

  // Used by TracedCall.
  std::size_t Begin(CallRecord record, std::optional<HRESULT>* fault);
  void End(std::size_t index, HRESULT result, std::vector<std::uint8_t> data);
  int depth() const { return depth_; }

 private:
  struct Fault {
    std::string interface, method, args;
    HRESULT result;
    int occurrence;  // 0: every call; else the n-th matching call
    int seen = 0;
    std::optional<std::size_t> index;
  };

  std::vector<CallRecord> records_;
  std::size_t calls_ = 0;
  bool recording_ = false;
  std::vector<Fault> faults_;
  std::function<void(const CallRecord&)> observer_;
  int depth_ = 0;
  int quiet_ = 0;
};

// Reports one call to the log for the duration of a platform method.
class TracedCall {
 public:
  TracedCall(const char* interface, const char* method, std::string args = {});
  TracedCall(const TracedCall&) = delete;
  TracedCall& operator=(const TracedCall&) = delete;
  ~TracedCall();

  // The result that a fault asks this call to give, if any.
  const std::optional<HRESULT>& fault() const { return fault_; }
  void SetData(const void* bytes, std::size_t size);
  HRESULT Finish(HRESULT result);

 private:
  std::size_t index_;
  std::optional<HRESULT> fault_;
  std::vector<std::uint8_t> data_;
  bool finished_ = false;
};

// Runs a method body under a TracedCall, unless a fault answers for it.
template <typename Body>
HRESULT Traced(const char* interface, const char* method, std::string args, Body&& body) {
  TracedCall call(interface, method, std::move(args));
  if (call.fault()) return call.Finish(*call.fault());
  return call.Finish(body());
}

}  // namespace platform
