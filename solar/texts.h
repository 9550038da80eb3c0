// What sonnbahn's model says itself: the prompt of the time-step box. One
// table a language.
#pragma once

#include "platform/machine.h"

namespace solar {

struct Texts {
    const char* time_step_prompt;  // followed by four spaces and the step in force
};

extern const Texts german_texts;
extern const Texts english_texts;

// The table in the machine's language.
const Texts& texts(const platform::Machine& m);

}  // namespace solar
