#pragma once

namespace chart {

// Shows the user-validation dialog modally with its PostOrCancel set
// (1 for a cancellation or revocation); validation() holds the result.
void validateUser(int postOrCancel);

} // namespace chart
