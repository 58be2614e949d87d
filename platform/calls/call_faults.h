#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/calls/call_record.h"

namespace platform {

// The faults that tests register: calls to fail on demand, by name or by number.
class CallFaults {
 public:
  // Fails calls of interface.method (args "" matches any arguments) with hr: the occurrence-th
  // such call counted from now, or every one when occurrence is 0.
  void FailCall(std::string interface, std::string method, HRESULT hr, int occurrence = 0,
                std::string args = {});
  // Fails the number-th call counted from the last Restart().
  void FailCallNumber(std::size_t number, HRESULT hr);
  void Clear() { faults_.clear(); }
  bool empty() const { return faults_.empty(); }

  // Numbers the calls from 0 again.
  void Restart() { calls_ = 0; }

  // Counts a call that is about to run; the result a fault asks it to give, if any.
  std::optional<HRESULT> Next(const CallRecord& call);

 private:
  struct Fault {
    std::string interface, method, args;
    HRESULT result;
    int occurrence;  // 0: every call; else the n-th matching call
    int seen = 0;
    std::optional<std::size_t> number;
  };

  std::vector<Fault> faults_;
  std::size_t calls_ = 0;
};

}  // namespace platform
