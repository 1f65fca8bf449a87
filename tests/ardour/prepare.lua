-- A session with one mono track holding one region of QUORVEL_SAMPLES
-- samples, whose audio file the caller then overwrites with its input: this
-- Ardour has no headless import. The region comes from bouncing the empty
-- track, and its fades are switched off so the input plays unchanged.
local dir, samples = os.getenv("QUORVEL_SESSION_DIR"), tonumber(os.getenv("QUORVEL_SAMPLES"))
AudioEngine:set_backend("None (Dummy)", "", "")
Session = load_session(dir, "s")
assert(Session, "cannot load the session in " .. dir)

local track = Session:new_audio_track(1, 1, nil, 1, "in", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
local bounced = track:bounce_range(0, samples, ARDOUR.InterThreadInfo(), track:main_outs(), false, "in")
local playlist = track:playlist()
Session:begin_reversible_command("add the input region")
playlist:to_stateful():clear_changes()
playlist:add_region(bounced, Temporal.timepos_t(0), 1, false, 0, 0, false)
Session:add_stateful_diff_command(playlist:to_statefuldestructible())
Session:commit_reversible_command(nil)
for region in playlist:region_list():iter() do
  local audio = region:to_audioregion()
  audio:set_fade_in_active(false)
  audio:set_fade_out_active(false)
  print("REGION_FILE " .. audio:source(0):to_filesource():path())
end
Session:save_state("", false, false, false, false, false)
close_session()
