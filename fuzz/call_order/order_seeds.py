#!/usr/bin/env python3
"""Writes the seed programs of order_fuzz into fuzz/corpus/order/, or checks them.

FuzzedDataProvider reads integers from the end of the input, the first byte
read the most significant, and ConsumeIntegralInRange(min, max) keeps
(value % (max - min + 1)) over as few bytes as the range needs. A program is
written here as the values the harness reads, in its order, and then turned
around. Each function below reads what the operation of the same name reads
(order_*_ops.cpp); keep them together when an operation changes. The
operations' names and order are read from order_ops.h.

With --check, each committed seed must be what this script writes, and the
target's trace of it (ORDER_TRACE=1) must list the operations written here:
an operation that reads other arguments than its function below shifts every
operation after it.

Usage: fuzz/call_order/order_seeds.py
       fuzz/call_order/order_seeds.py --check build/fuzz/fuzz/order_fuzz
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "corpus", "order")


def operation_names():
    with open(os.path.join(HERE, "order_ops.h")) as header:
        text = header.read()
    table = re.search(r"operations = \{(.*?)\};", text, re.S)
    return re.findall(r"OPERATION\((\w+)\)", table.group(1))


OPS = operation_names()
# fuzzedId's choices: the known IDs in order_objects.cpp, then the two classes.
IID = {name: i for i, name in enumerate([
    "FUnknown", "IPluginBase", "IComponent", "IAudioProcessor", "IProcessContextRequirements",
    "IEditController", "IMidiMapping", "IPluginFactory", "IPluginFactory2", "IPluginFactory3",
    "IBStream", "IComponentHandler", "IParameterChanges", "IParamValueQueue",
    "processorClass", "controllerClass"])}
RATES = [1, 8000, 44100, 48000, 192000, 768000, 0, "-0", -48000, "inf", "-inf", "nan", "-nan",
         1e300, -1e300, "floatmax", "below-inf", "above-floatmax", "denorm", "-denorm", "fdenorm", 1e-300]


class Seed:
    def __init__(self):
        self.read = []  # bytes in the order the harness reads them
        self.ops = []  # the operations' names, as the trace lists them

    def int(self, value, lo, hi):
        span = hi - lo
        v = value - lo
        assert 0 <= v <= span, (value, lo, hi)
        n = 0
        while n < 8 and (span >> (8 * n)) > 0:
            n += 1
        self.read += [(v >> (8 * (n - 1 - i))) & 0xFF for i in range(n)]

    def bool(self, b):
        self.int(1 if b else 0, 0, 255)

    def raw(self, value, size):
        self.int(value & ((1 << (8 * size)) - 1), 0, (1 << (8 * size)) - 1)

    def bytes(self):
        return bytes(reversed(self.read))

    # Operation headers and shared arguments.

    def op(self, name, modes=0):
        self.ops.append(name)
        self.int(OPS.index(name), 0, len(OPS) - 1)
        self.int(modes, 0, 15)

    def iid(self, name):
        self.int(IID[name], 0, len(IID) + 1)

    def processor(self, slot=0):
        self.int(slot, 0, 2)

    def controller(self, slot=0):
        self.int(slot, 0, 1)

    def any(self, kind, slot):
        self.bool(kind == "controller")
        (self.controller if kind == "controller" else self.processor)(slot)

    def pick_or_any(self, index=None, value=None, size=4, choices=2):
        if index is not None:
            self.bool(True)
            self.int(index, 0, choices - 1)
        else:
            self.bool(False)
            self.raw(value, size)

    def rate(self, rate):
        self.int(0, 0, 2)
        self.int(RATES.index(rate), 0, len(RATES) - 1)

    def stream(self, fail_seek=False, read_limit=None, read_false=False):
        self.int(7 if fail_seek else 0, 0, 7)
        self.int(0, 0, 7)
        self.int(0, 0, 7)
        self.int(0, 0, 3)
        self.bool(read_limit is not None)
        if read_limit is not None:
            self.int(read_limit, 0, 16)
        self.bool(read_false)

    def value(self, index_in_specials):
        self.int(0, 0, 2)
        self.int(index_in_specials, 0, 9)

    # fuzzedSampleCount and FuzzedBlock: a mono block, in place or not, with
    # one parameter change at offset 0 or none.
    def block(self, samples, change=None, in_place=False, missing_output=False):
        if samples in (0, 1, 4096, 32, -1):
            self.int(0, 0, 2)
            self.int([0, 1, 4096, 32, -1].index(samples), 0, 5)
        elif samples > 0 and samples % 2 == 1 and samples < 600:
            self.int(1, 0, 2)
            self.int(samples // 2, 0, 299)
        else:
            self.int(2, 0, 2)
            self.int(samples, -8, 600)
        for is_input in (True, False):
            self.int(1, 0, 15)  # the bus array given
            self.int(1, 0, 3)  # one bus
            self.int(1, 0, 15)  # its channel array given
            self.int(1, 0, 3)  # one channel
            if is_input:
                self.raw(int(0.55 * 0xFFFFFFFF), 4)  # a level of 0.4
                self.bool(True)  # noise
                self.raw(0x2545F491, 4)
            self.int(0 if (missing_output and not is_input) else 1, 0, 15)  # the channel pointer
        if change is None:
            self.int(0, 0, 4)
        else:
            param, normalized_index = change
            self.int(1, 0, 4)
            self.int(1, 0, 7)  # a queue, not an empty slot
            self.bool(True)
            self.int(param, 0, 2)
            self.int(1, 0, 3)  # one point
            self.bool(True)
            self.int(0, 0, 6)  # at offset 0
            self.bool(True)
            self.int(normalized_index, 0, 9)
            self.int(1, 0, 7)  # getPoint answers
        self.int(1, 0, 5)  # the slots' own count
        self.int(0, 0, 2)  # realtime
        self.int(1 if change is not None else 0, 0, 7)  # changes given
        self.int(0 if in_place else 1, 0, 3)

    # Operations.

    def create(self, kind, iid, slot=0):
        self.op("createObject")
        self.int(0 if kind == "processor" else 1, 0, 3)
        self.iid(iid)
        self.int(slot, 0, 2)

    def initialize(self, kind="processor", slot=0, context=0):
        self.op("initializeObject")
        self.any(kind, slot)
        self.int(context, 0, 2)

    def terminate(self, kind="processor", slot=0):
        self.op("terminateObject")
        self.any(kind, slot)

    def activate_bus(self, direction, state, slot=0, media_index=0, bus_index=0):
        self.op("activateBus")
        self.processor(slot)
        self.pick_or_any(index=media_index)
        self.pick_or_any(index=direction, choices=4)
        self.pick_or_any(index=bus_index, choices=3)
        self.pick_or_any(index=state)

    def arrangements(self, ins, outs, slot=0, arrangement=0):
        self.op("setBusArrangements")
        self.processor(slot)
        for count in (ins, outs):
            self.int(count, -2, 4)
            for _ in range(max(count, 0)):
                self.pick_or_any(index=arrangement, choices=3)
            if count < 1:
                self.bool(False)

    def setup(self, rate, slot=0, block_index=3, mode=0):
        self.op("setupProcessing")
        self.processor(slot)
        self.pick_or_any(index=mode, choices=3)
        self.pick_or_any(index=0)
        self.pick_or_any(index=block_index, choices=7)
        self.rate(rate)

    def set_active(self, state, slot=0):
        self.op("setActive")
        self.processor(slot)
        self.pick_or_any(index=1 if state else 0)
        self.bool(True)

    def process(self, samples, slot=0, modes=0, **block):
        self.op("processBlock", modes)
        self.processor(slot)
        self.block(samples, **block)

    def set_state(self, slot=0, values=(2, 2, 2), extra=0, **stream):
        self.op("setState")
        self.processor(slot)
        self.stream(**stream)
        self.int(3 if extra else 0, 0, 3)
        for v in values:
            self.value(v)
        if extra:
            self.int(extra, 1, 4)
        self.int(1, 0, 15)

    def get_state(self, slot=0, capacity=None):
        self.op("getState")
        self.processor(slot)
        self.int(1, 0, 15)
        self.bool(capacity is None)
        if capacity is not None:
            self.int(capacity, 0, 16)

    def hand(self, slot=0, to=3):
        self.op("handState")
        self.processor(slot)
        self.int(to, 0, 4)

    def query(self, kind, slot, iid, held=2, through=0):
        self.op("queryObject")
        self.any(kind, slot)
        if held > 1:
            self.int(through, 0, held - 1)
        self.iid(iid)

    def add_ref(self, kind, slot, held=2):
        self.op("addReference")
        self.any(kind, slot)
        if held > 1:
            self.int(0, 0, held - 1)

    def release(self, kind, slot, held=2):
        self.op("releaseReference")
        self.any(kind, slot)
        if held > 1:
            self.int(held - 1, 0, held - 1)

    def drop(self, kind, slot):
        self.op("dropObject")
        self.bool(kind == "controller")
        self.int(slot, 0, 1 if kind == "controller" else 2)

    def handler(self, slot, handler):
        self.op("setComponentHandler")
        self.controller(slot)
        self.int(handler, -1, 1)

    def controller_call(self, slot, kind, *args):
        self.op("controllerCall")
        self.controller(slot)
        self.int(kind, 0, 8)
        if kind == 3:  # setParamNormalized(parameter, special value)
            self.bool(True)
            self.int(args[0], 0, 2)
            self.bool(True)
            self.int(args[1], 0, 9)
        elif kind == 7:
            self.bool(True)
        elif kind == 8:
            self.int(0, -1, 1)
            self.raw(0, 2)
            self.raw(7, 2)
        self.bool(True)
        self.int(0, 0, 2)

    def factory(self, kind, index=None):
        self.op("factoryCall")
        self.int(kind, 0, 7)
        if kind in (2, 3, 4):
            self.pick_or_any(index=index, choices=6)
        elif kind == 5:
            self.iid("IPluginFactory3")
        elif kind == 7:
            self.bool(True)

    def background_process(self, slot=0, samples=64, steps=2, change=(0, 2)):
        self.op("startBackground")
        self.int(steps, 1, 3)
        self.int(0, 0, 2)
        self.processor(slot)
        self.block(samples, change=change)
        self.int(0, 0, 15)

    def background_saves(self, slot=0, steps=2):
        self.op("startBackground")
        self.int(steps, 1, 3)
        self.int(1, 0, 2)
        self.processor(slot)

    def background_references(self, kind, slot, steps=3):
        self.op("startBackground")
        self.int(steps, 1, 3)
        self.int(2, 0, 2)
        self.any(kind, slot)

    def host_session(self, rate_index=1, samples=64):
        self.op("hostSession")
        self.int(rate_index, 0, 5)
        self.int(samples, 0, 256)
        self.raw(12345, 4)

    def start(self, slot=0, rate=48000):
        """A host's ordinary way to the first block."""
        self.initialize("processor", slot)
        self.arrangements(1, 1, slot)
        self.activate_bus(0, True, slot)
        self.activate_bus(1, True, slot)
        self.setup(rate, slot)
        self.set_active(True, slot)


def seeds():
    s = {}

    def seed(name):
        s[name] = Seed()
        return s[name]

    # An ordinary host: processor and controller, handler, blocks with
    # automation, the state into the controller, deactivation and the end.
    x = seed("session")
    x.create("processor", "IComponent")
    x.start()
    x.create("controller", "IEditController")
    x.initialize("controller", 0)
    x.handler(0, 0)
    x.hand(0, 3)
    x.process(32)
    x.process(511, change=(0, 2))
    x.controller_call(0, 3, 0, 2)
    x.get_state()
    x.set_active(False)
    x.terminate("processor")
    x.terminate("controller")

    x = seed("process-before-setup")
    x.process(32)
    x.activate_bus(0, True)
    x.activate_bus(1, True)
    x.set_active(True)
    x.process(1)

    x = seed("process-while-inactive")
    x.start()
    x.set_active(False)
    x.process(64)
    x.activate_bus(1, False)
    x.set_active(True)
    x.process(64)

    x = seed("process-after-terminate")
    x.start()
    x.terminate()
    x.process(32)
    x.set_state()
    x.get_state()

    x = seed("sample-counts")
    x.start()
    for n in (0, 1, 7, 4096, -1):
        x.process(n)
    x.process(33, in_place=True)
    x.process(32, missing_output=True)

    x = seed("state-before-initialize")
    x.set_state(values=(0, 1, 3))
    x.get_state()
    x.get_state(capacity=11)
    x.initialize()
    x.get_state()
    x.set_state(values=(7, 7, 7))
    x.set_state(extra=1)
    x.set_state(read_limit=4)
    x.set_state(fail_seek=True)

    x = seed("initialize-orders")
    x.terminate()
    x.initialize()
    x.initialize()
    x.initialize(context=1)
    x.initialize(context=1)
    x.terminate()
    x.terminate()
    x.initialize("controller", 1, 2)
    x.initialize("controller", 1)

    x = seed("rates")
    for rate in ("nan", "-0", "inf", "-denorm", 0, "denorm", "floatmax", "above-floatmax"):
        x.setup(rate)
    x.activate_bus(0, True)
    x.activate_bus(1, True)
    x.set_active(True)
    x.process(64, modes=5)
    x.setup("fdenorm")
    x.set_active(True)
    x.process(64, modes=14)

    x = seed("bus-arguments")
    x.activate_bus(0, True, media_index=1)
    x.activate_bus(1, True, bus_index=1)
    x.activate_bus(2, True)
    x.arrangements(-1, 1)
    x.arrangements(2, 1)
    x.arrangements(1, 1, arrangement=1)
    x.arrangements(0, 0)
    x.set_active(True)
    x.process(16)

    x = seed("references")
    x.create("processor", "IAudioProcessor", 1)
    x.query("processor", 1, "IProcessContextRequirements")
    x.query("processor", 1, "FUnknown", held=3, through=2)
    x.query("processor", 1, "IEditController", held=3)
    x.add_ref("processor", 1, held=3)
    x.release("processor", 1, held=3)
    x.create("controller", "IMidiMapping", 0)
    x.query("controller", 0, "IMidiMapping", held=1)
    x.controller_call(0, 8)
    x.drop("processor", 1)
    x.drop("controller", 0)

    x = seed("module-entries")
    x.op("enterModule")
    x.op("enterModule")
    x.create("processor", "IComponent")
    x.op("leaveModule")
    x.factory(0)
    x.op("leaveModule")
    x.op("leaveModule")
    x.op("enterModule")

    x = seed("factory")
    for kind in range(8):
        x.factory(kind, 0 if kind != 3 else 2)
    x.factory(4, 1)
    x.factory(2, 3)

    x = seed("handlers")
    x.handler(0, 0)
    x.handler(0, 1)
    x.handler(1, 1)
    x.handler(0, 1)
    x.handler(1, -1)
    x.handler(0, 0)
    x.drop("controller", 0)
    x.handler(1, 0)

    x = seed("process-beside-state")
    x.start()
    x.background_process(change=(0, 3))
    for _ in range(3):
        x.set_state(values=(0, 1, 2))
        x.get_state()
    x.hand(0, 1)
    x.op("stopBackground")
    x.get_state()

    x = seed("saves-beside-blocks")
    x.start()
    x.background_saves()
    x.process(64, change=(1, 2))
    x.get_state()
    x.set_state()
    x.process(64)

    x = seed("references-beside-calls")
    x.background_references("controller", 0)
    x.controller_call(0, 3, 2, 0)
    x.add_ref("controller", 0, held=1)
    x.release("controller", 0, held=1)
    x.drop("controller", 0)

    x = seed("hand-state")
    x.start()
    x.process(64, change=(0, 5))
    x.hand(0, 1)
    x.hand(1, 4)
    x.host_session()
    x.host_session(5, 7)

    x = seed("drop-while-active")
    x.start(2)
    x.process(32, slot=2)
    x.drop("processor", 2)
    x.process(32, slot=2)
    return s


def write():
    os.makedirs(CORPUS, exist_ok=True)
    for name, program in seeds().items():
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(program.bytes())


def check_seed(target, name, program):
    """What is wrong with the committed seed of that name, or None."""
    path = os.path.join(CORPUS, name)
    if not os.path.exists(path):
        return "not committed"
    with open(path, "rb") as f:
        if f.read() != program.bytes():
            return "not what this script writes"
    # libFuzzer runs an input a second time to tell a leak from what the
    # first run keeps; fuzz/run.sh checks for leaks, so one run will do here.
    run = subprocess.run([target, "-detect_leaks=0", path], env=dict(os.environ, ORDER_TRACE="1"),
                         capture_output=True, text=True)
    if run.returncode != 0:
        return "the target fails on it:\n" + run.stderr[-2000:]
    traced = re.findall(r"^order: (\w+)$", run.stderr, re.M)
    if traced != program.ops:
        first = next((i for i, (a, b) in enumerate(zip(traced, program.ops)) if a != b), min(len(traced), len(program.ops)))
        return "operation %d runs as %s, written as %s" % (
            first, traced[first] if first < len(traced) else "nothing",
            program.ops[first] if first < len(program.ops) else "nothing")
    return None


def check(target):
    programs = seeds()
    passed = failed = 0
    for name, program in programs.items():
        problem = check_seed(target, name, program)
        print("order seed %s: %s" % (name, problem or "%d operations as written" % len(program.ops)))
        passed += problem is None
        failed += problem is not None
    for name in sorted(set(os.listdir(CORPUS)) - set(programs)):
        print("order seed %s: committed, but this script does not write it" % name)
        failed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    if len(sys.argv) != 1:
        sys.exit(__doc__)
    write()
