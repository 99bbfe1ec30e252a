#pragma once
// Reloading a record from a select, without writing it.

#include "platform/data/Dataset.h"

namespace data {

// Makes the current record of target (browse mode) what the current row of source holds, as if it had
// been read so: every data field of source sets the field of the same name in target; target's other
// fields stay, nothing is written for the record and an unchanged record stays unchanged. An empty
// source changes nothing; a record being edited is refused.
void ReloadRecord(Dataset& target, const Dataset& source);

}  // namespace data
