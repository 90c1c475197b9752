// The formatter of the text field a typed parameter value goes into: it refuses, character by
// character, what the parameter's kind cannot read, and text longer than the control allows.
#pragma once

#include <Foundation/NSCharacterSet.h>
#include <Foundation/NSFormatter.h>
#include <Foundation/NSRef.h>

class CocoaFormatter : public NSFormatter
{
  NS_DECLARE_CLASS(CocoaFormatter, NSFormatter)

  // Retained; nil accepts every character.
  void setAcceptableCharacterSet(NSCharacterSet* set);
  // 0 for no limit.
  void setMaximumLength(int length) { maxLength = length; }
  // The largest leading integer value; 0 for no limit.
  void setMaximumValue(int value) { maxValue = value; }

  // Refuses a text with a character outside the set, longer than the maximum length, or whose
  // leading integer exceeds the maximum value.
  bool isPartialStringValid(NSString* partialString, NSString** newString,
                            NSString** error) override;
  // The object when it is a string, else nil.
  NSString* stringForObjectValue(NSObject* object) override;
  // A copy of the text; always YES.
  bool getObjectValue(NSObject** object, NSString* string, NSString** error) override;

protected:
  CocoaFormatter() = default;

private:
  NSRef<NSCharacterSet> filterCharacterSet;
  int maxLength = 0;
  int maxValue = 0;
};
