#pragma once

// The editor's graphics context, as the plug-in core sees it: the operations the core calls.
// The GUI framework completes the class; the core only pushes parameter values into the
// controls, prepares drawing when the context is attached, and deletes the context it owns.
class IGraphics
{
public:
  virtual ~IGraphics() = default;

  // Creates the back buffer and scratch bitmap.
  virtual void PrepDraw() = 0;
  // Pushes a parameter value into every control bound to the parameter; a plain value
  // (normalized false) is converted with the parameter's GetNormalized first.
  virtual void SetParameterFromPlug(int paramIdx, double value, bool normalized) = 0;
};
