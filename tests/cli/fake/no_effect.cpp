// A VST 3 module whose factory offers no processor: its one class is a
// controller, and none can be made. Just enough of the ABI for a host to list it.
#include "fake_factory.h"

namespace {

const FakeClass controllerOnly[] = {{
    .cid = {},
    .category = "Component Controller Class",
    .name = "Only a controller",
    .subCategories = "",
    .vendor = "",
    .version = "",
    .sdkVersion = "",
}};

}  // namespace

const FakeFactory fakeFactory = {
    .vendor = "",
    .url = "",
    .classes = controllerOnly,
    .classCount = 1,
    .createInstance = nullptr,
};
