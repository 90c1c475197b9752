/*
 * Keeps a current graphics context and a stack of saved ones for each thread, and wraps a Core
 * Graphics context in a reference-counted object. Saves and restores must be paired on the same
 * thread.
 */
#include "AppKit/NSGraphicsContext.h"

#include "Foundation/NSRef.h"

#include <vector>

namespace
{
thread_local NSRef<NSGraphicsContext> t_current;
thread_local std::vector<NSRef<NSGraphicsContext>> t_saved;
} // namespace

NS_IMPLEMENT_CLASS(NSGraphicsContext, "NSGraphicsContext")

NSGraphicsContext::~NSGraphicsContext()
{
  CGContextRelease(mPort);
}

NSGraphicsContext* NSGraphicsContext::currentContext()
{
  return t_current.get();
}

void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context)
{
  t_current = NSRef<NSGraphicsContext>::retaining(context);
}

NSGraphicsContext* NSGraphicsContext::graphicsContextWithGraphicsPort(void* port, bool flipped)
{
  if (port == nullptr) return nullptr;
  NSGraphicsContext* context = alloc();
  context->mPort = CGContextRetain(static_cast<CGContextRef>(port));
  context->mFlipped = flipped;
  return NSAutoreleased(context);
}

void NSGraphicsContext::saveGraphicsState()
{
  // A missing current context is pushed too, so that each save has an entry for its restore to
  // pop.
  t_saved.push_back(t_current);
  if (t_current) CGContextSaveGState(t_current->mPort);
}

void NSGraphicsContext::restoreGraphicsState()
{
  if (t_saved.empty()) return;
  // The saved context becomes current before its state is restored, so the CGContext restore
  // reaches the context that was saved even if another was made current in between.
  t_current = t_saved.back();
  t_saved.pop_back();
  if (t_current) CGContextRestoreGState(t_current->mPort);
}
