// The kinds of run that both front ends offer.
#pragma once

namespace bramblet {

enum class RunKind {
  Format,  // format the list in one step
  Step1,   // write each reference in the bracketed form
  Step2,   // read a step-1 result back and format it
  Parts,   // list how each line of a plain-text list was read
};

}  // namespace bramblet
