// The extensions by which a sums file is known, for a system that ties
// actions to extensions (Explorer's menus): ".sfv", and for each stem of
// the algorithm table's sums files ".STEM" and ".STEMsum" (x.sha256,
// x.sha256sum). Names such as SHA256SUMS have no extension and no place
// here.
#pragma once

#include <string>
#include <vector>

namespace varnock::cli {

// In lower case, each once, in the table's order, ".sfv" last.
std::vector<std::string> SumsFileExtensions();

}  // namespace varnock::cli
