-- Run by ardour-session.sh through ardour7-lua, once to make the session and once to reload it.
-- env: MODE (create|reload), SESS_DIR, OUT_DIR, PLUGIN_URI, PARAMS (lines "value<TAB>label";
-- create sets them, reload prints them back), SECONDS_OUT.
local mode     = os.getenv("MODE")
local sess_dir = os.getenv("SESS_DIR")
local out_dir  = os.getenv("OUT_DIR")
local uri      = os.getenv("PLUGIN_URI")
local seconds  = tonumber(os.getenv("SECONDS_OUT") or "3")
local rate     = 48000

local params = {}
for line in os.getenv("PARAMS"):gmatch("[^\n]+") do
  local value, label = line:match("^(%S+)\t(.+)$")
  assert(value, "malformed PARAMS line: " .. line)
  params[#params + 1] = { label = label, value = tonumber(value) }
end

local be = AudioEngine:set_backend("None (Dummy)", "", "")
assert(be, "no dummy backend")
-- The dummy backend makes the track's input itself.
be:set_device_name("Uniform White Noise")

local track, proc
if mode == "create" then
  assert(create_session(sess_dir, "sess", rate), "create_session failed in " .. sess_dir)
  local tracks = Session:new_audio_track(2, 2, nil, 1, "EQ", ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, true)
  track = tracks:front()
  assert(track, "no track")
  -- The change reaches the route in the next process cycle: wait for it, or the session may be
  -- saved with the track still monitoring disk, and the reloaded track is silent.
  local monitoring = track:monitoring_control()
  monitoring:set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  for _ = 1, 200 do
    if monitoring:get_value() == ARDOUR.MonitorChoice.MonitorInput then break end
    ARDOUR.LuaAPI.usleep(10000)
  end
  proc = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.LV2, "")
  assert(not proc:isnil(), "Ardour found no LV2 plug-in " .. uri)
  assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "add_processor failed")
elseif mode == "reload" then
  assert(load_session(sess_dir, "sess"), "load_session failed in " .. sess_dir)
  track = Session:route_by_name("EQ")
  assert(not track:isnil(), "no track EQ in the reloaded session")
  proc = track:nth_plugin(0)
  assert(not proc:isnil(), "no plug-in on track EQ after reload")
  assert(track:monitoring_control():get_value() == ARDOUR.MonitorChoice.MonitorInput,
         "the reloaded track no longer monitors its input")
else
  error("MODE must be create or reload, not " .. tostring(mode))
end

local plug = proc:to_insert():plugin(0)
print("plugin: " .. plug:unique_id() .. " (" .. plug:name() .. ")")

-- get/set_processor_param number every control port, outputs too, in port order.
local function control_number(label)
  local n = 0
  for j = 0, plug:parameter_count() - 1 do
    if plug:parameter_is_control(j) then
      if plug:parameter_is_input(j) and plug:parameter_label(j) == label then return n end
      n = n + 1
    end
  end
  error("no control input labelled " .. label)
end

for _, p in ipairs(params) do
  local n = control_number(p.label)
  if mode == "create" then
    assert(ARDOUR.LuaAPI.set_processor_param(proc, n, p.value), "set_processor_param failed")
  end
  print(string.format("%s: %s = %.6f", mode, p.label, ARDOUR.LuaAPI.get_processor_param(proc, n)))
end

-- The master bus to WAV with the stock "WAV @ session rate" preset, over an explicit range: the
-- session range is empty without regions.
local ex = Session:simple_export()
assert(ex:set_preset("75969a1c-3133-4694-864b-a1fa50e43348"), "no stock WAV export preset")
ex:set_folder(out_dir)
ex:set_name(mode)
ex:set_range(0, rate * seconds)
assert(ex:run_export(), "export failed")
print("exported: " .. out_dir .. "/" .. mode .. ".wav")

-- Saved after the export, as after playing: the plug-in has run with the controls by then, and
-- its own state follows its ports only once it has run. Saving the reloaded session again lets
-- Ardour compare the plug-in's state with what it loaded.
Session:save_state("")

close_session()
quit()
