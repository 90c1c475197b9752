#pragma once

// IEditor: what the plug-in base needs of the editor attached to it. The GUI framework's
// graphics context (IGraphics) implements it; the core knows nothing more of the GUI, so it
// builds and runs without one.
//
// The base calls both operations with its mutex held: SetParameterFromPlug on the thread that
// changed the value (the host's, for host changes), PrepDraw on the thread that attaches the
// editor. The base owns the editor once attached and deletes it through the virtual destructor
// before anything else it owns.
class IEditor
{
public:
  IEditor() = default;
  IEditor(const IEditor&) = delete;
  IEditor& operator=(const IEditor&) = delete;
  virtual ~IEditor() = default;

  // A parameter's value for the controls showing it: normalized (0..1), or plain when
  // normalized is false, in which case the editor converts it with the parameter's range.
  virtual void SetParameterFromPlug(int paramIdx, double value, bool normalized) = 0;
  // Makes what drawing needs (the back buffer); called once every value has been pushed.
  virtual void PrepDraw() = 0;
};
