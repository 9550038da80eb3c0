// sonnbahn's model in English.
#include "solar/texts.h"

namespace solar {

const Texts english_texts = {
    .time_step_prompt = "Time step dt = <1 d>",
};

}  // namespace solar
