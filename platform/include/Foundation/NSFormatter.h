#pragma once
// Formatters turn values into text and back, and judge each edit of a text field.

#include "Foundation/NSObject.h"

class NSString;

class NS_EXPORT NSFormatter : public NSObject
{
  NS_DECLARE_CLASS(NSFormatter, NSObject)

  // The text shown for a value; nil when the formatter cannot show it.
  virtual NSString* stringForObjectValue(NSObject* object);
  // The value a text stands for, in *object (autoreleased); false, with a reason in *error when
  // given, when the text makes no value.
  virtual bool getObjectValue(NSObject** object, NSString* string, NSString** error);
  // Called with the whole text an edit would leave; false refuses the edit, and the field keeps
  // its text, or takes *newString when the formatter offers a replacement there.
  virtual bool isPartialStringValid(NSString* partialString, NSString** newString,
                                    NSString** error);

protected:
  NSFormatter() = default;
};
