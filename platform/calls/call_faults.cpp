/*
 * Decides whether the next call has to fail. Next numbers the call and goes through the faults in
 * order of registration; the first that applies supplies the result.
 */
#include "platform/calls/call_faults.h"

#include <utility>

namespace platform {

void CallFaults::FailCall(std::string interface, std::string method, HRESULT hr, int occurrence,
                          std::string args) {
  faults_.push_back(
      Fault{std::move(interface), std::move(method), std::move(args), hr, occurrence, 0, {}});
}

void CallFaults::FailCallNumber(std::size_t number, HRESULT hr) {
  faults_.push_back(Fault{{}, {}, {}, hr, 0, 0, number});
}

std::optional<HRESULT> CallFaults::Next(const CallRecord& call) {
  const std::size_t number = calls_++;
  std::optional<HRESULT> fault;
  for (Fault& f : faults_) {
    if (f.number) {
      if (*f.number == number && !fault) fault = f.result;
      continue;
    }
    if (f.interface != call.interface || f.method != call.method) continue;
    if (!f.args.empty() && f.args != call.args) continue;
    // Counted even if an earlier fault has answered: occurrence 2 passes the first match, fails
    // the second and passes the third.
    ++f.seen;
    if ((f.occurrence == 0 || f.occurrence == f.seen) && !fault) fault = f.result;
  }
  return fault;
}

}  // namespace platform
