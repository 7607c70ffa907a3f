// The long-name services of the support library's file layer, served by
// this module while it runs.
#pragma once

namespace vtl::lfn {

void install_file_layer_names();
void remove_file_layer_names();

}  // namespace vtl::lfn
