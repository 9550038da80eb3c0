// sonnbahn's model in German, the program's own edition.
#include "solar/texts.h"

namespace solar {

const Texts german_texts = {
    .time_step_prompt = "Zeitschritt dt = <1 d>",
};

}  // namespace solar
