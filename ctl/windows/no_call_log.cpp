// Nothing records the calls on Windows (see platform/calls/call_log.h there): what would watch the
// records watches none.
#include "ctl/output/trace.h"

namespace ctl {

ScopedObserver::ScopedObserver(std::function<void(const platform::CallRecord&)>) {}
ScopedObserver::~ScopedObserver() = default;

void TraceWriter::Record(const platform::CallRecord&) {}

}  // namespace ctl
