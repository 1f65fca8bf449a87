-- The module's presets in a headless session: lists what Ardour finds for
-- it, then bounces the input track through a fresh instance inserted with
-- each preset of QUORVEL_PRESETS ('|'-separated labels) loaded; then sets
-- QUORVEL_ARDOUR_VALUES (plain values by parameter index, '|'-separated) on
-- one more instance, saves them as the preset QUORVEL_ARDOUR_PRESET and
-- bounces that instance too.
local dir, uid = os.getenv("QUORVEL_SESSION_DIR"), os.getenv("QUORVEL_UID")
local samples = tonumber(os.getenv("QUORVEL_SAMPLES"))
local function split(text)
  local parts = {}
  for part in string.gmatch(text, "[^|]+") do parts[#parts + 1] = part end
  return parts
end
AudioEngine:set_backend("None (Dummy)", "", "")
Session = load_session(dir, "s")
assert(Session, "cannot load the session in " .. dir)
local track = Session:route_by_name("in"):to_track()

-- Inserts the module, with the preset of that label loaded ("" for none),
-- gives the engine a moment to take the values in, and checks it is there:
-- Ardour passes over a module it cannot find without a word.
local function insert(label)
  local proc = ARDOUR.LuaAPI.new_plugin(Session, uid, ARDOUR.PluginType.VST3, label)
  assert(not proc:isnil(), "Ardour did not find the plug-in " .. uid)
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "Ardour did not insert the plug-in")
  return proc
end
local function bounce(proc, name)
  ARDOUR.LuaAPI.usleep(300000)
  local rendered = track:bounce_range(0, samples, ARDOUR.InterThreadInfo(), proc, true, name)
  return rendered:to_audioregion():source(0):to_filesource():path()
end

local first = insert("")
for p in first:to_insert():plugin(0):get_info():get_presets(false):iter() do
  print("LISTED " .. p.label)
end
track:remove_processor(first, nil, true)

for i, label in ipairs(split(os.getenv("QUORVEL_PRESETS"))) do
  local proc = insert(label)
  local loaded = proc:to_insert():plugin(0):last_preset()
  assert(loaded.valid and loaded.label == label, "Ardour did not load the preset " .. label)
  print("BOUNCED " .. label .. "|" .. bounce(proc, "preset" .. i))
  track:remove_processor(proc, nil, true)
end

local proc = insert("")
for i, v in ipairs(split(os.getenv("QUORVEL_ARDOUR_VALUES"))) do
  assert(ARDOUR.LuaAPI.set_processor_param(proc, i - 1, tonumber(v)))
end
ARDOUR.LuaAPI.usleep(300000)
local saved = proc:to_insert():plugin(0):save_preset(os.getenv("QUORVEL_ARDOUR_PRESET"))
assert(saved.valid, "Ardour did not save the preset")
print("SAVED " .. saved.label)
print("BOUNCED " .. saved.label .. "|" .. bounce(proc, "saved"))
close_session()
