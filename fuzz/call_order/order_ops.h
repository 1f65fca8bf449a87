// The operations of a call-order program, one chosen per step of the input.
// Each reads its arguments from the input, makes its calls through the ABI,
// and checks each answer against the model: only the result code the module
// documents for that state and those arguments, records left alone where it
// refuses, one stable pointer per interface, the floating-point control bits
// unchanged by every call (host_modes.h).
#pragma once

#include <array>

class Program;

// The module and the factory (order_module_ops.cpp).
void enterModule(Program& p);   // an extra ModuleEntry
void leaveModule(Program& p);   // the ModuleExit of an extra entry, if any
void factoryCall(Program& p);   // the factory's records, queryInterface, references, host context
void createObject(Program& p);  // createInstance with any class and interface ID

// References, any object (order_module_ops.cpp).
void queryObject(Program& p);
void addReference(Program& p);
void releaseReference(Program& p);  // only what the program took
void dropObject(Program& p);

// The processor's host calls (order_processor_ops.cpp).
void initializeObject(Program& p);
void terminateObject(Program& p);
void setupProcessing(Program& p);
void activateBus(Program& p);
void setBusArrangements(Program& p);
void processorQuery(Program& p);
void setActive(Program& p);
void processBlock(Program& p);

// State (order_state_ops.cpp).
void setState(Program& p);
void getState(Program& p);
void handState(Program& p);    // a saved state into another processor or a controller
void hostSession(Program& p);  // an ordinary host's Instance restored from the last saved state

// The controller (order_controller_ops.cpp).
void controllerCall(Program& p);
void setComponentHandler(Program& p);

// The worker (order_background.cpp).
void startBackground(Program& p);
void stopBackground(Program& p);

using Operation = void (*)(Program&);
struct NamedOperation {
  const char* name;  // for the trace (ORDER_TRACE=1)
  Operation run;
};
// Each under its function's own name.
#define OPERATION(function) \
  NamedOperation { #function, function }
// An input's step picks one by its place here, which order_seeds.py reads.
inline constexpr std::array<NamedOperation, 24> operations = {
    OPERATION(enterModule),         OPERATION(leaveModule),     OPERATION(factoryCall),
    OPERATION(createObject),        OPERATION(queryObject),     OPERATION(addReference),
    OPERATION(releaseReference),    OPERATION(dropObject),      OPERATION(initializeObject),
    OPERATION(terminateObject),     OPERATION(setupProcessing), OPERATION(activateBus),
    OPERATION(setBusArrangements),  OPERATION(processorQuery),  OPERATION(setActive),
    OPERATION(processBlock),        OPERATION(setState),        OPERATION(getState),
    OPERATION(handState),           OPERATION(hostSession),     OPERATION(controllerCall),
    OPERATION(setComponentHandler), OPERATION(startBackground), OPERATION(stopBackground),
};
#undef OPERATION
