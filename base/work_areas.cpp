#include "base/work_areas.h"

namespace varnock {

char InputBuffer[InputBufferSize];
char ResultText[ResultTextSize];
char ElementText[ElementTextSize];

}  // namespace varnock
