// A shared library in a bundle's place that is not a VST 3 module: it
// exports none of the entry points.
extern "C" __attribute__((visibility("default"))) int notAnEntryPoint() { return 0; }
