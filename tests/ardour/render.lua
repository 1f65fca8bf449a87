-- Inserts the module on the track, sets its parameters before playback,
-- bounces the track through it and saves the session.
local dir, uid = os.getenv("QUORVEL_SESSION_DIR"), os.getenv("QUORVEL_UID")
local samples = tonumber(os.getenv("QUORVEL_SAMPLES"))
-- Plain values by Ardour's parameter index: the controller's automatable
-- parameters in order.
local values = { tonumber(os.getenv("QUORVEL_CUTOFF")), tonumber(os.getenv("QUORVEL_INPUT_COEFFICIENT")),
                 tonumber(os.getenv("QUORVEL_LOWPASS_COEFFICIENT")) }
AudioEngine:set_backend("None (Dummy)", "", "")
Session = load_session(dir, "s")
assert(Session, "cannot load the session in " .. dir)

local track = Session:route_by_name("in"):to_track()
-- Ardour passes over a module it cannot find without a word: check it is in.
local plugin = ARDOUR.LuaAPI.new_plugin(Session, uid, ARDOUR.PluginType.VST3, "")
assert(not plugin:isnil(), "Ardour did not find the plug-in " .. uid)
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "Ardour did not insert the plug-in")
print("INSERTED " .. plugin:display_name())
for i, v in ipairs(values) do assert(ARDOUR.LuaAPI.set_processor_param(plugin, i - 1, v)) end
-- The engine keeps processing while stopped; a moment lets the values reach
-- the processor before the state is saved.
ARDOUR.LuaAPI.usleep(300000)

local rendered = track:bounce_range(0, samples, ARDOUR.InterThreadInfo(), plugin, true, "out")
print("BOUNCED " .. rendered:to_audioregion():source(0):to_filesource():path())
Session:save_state("", false, false, false, false, false)
close_session()
