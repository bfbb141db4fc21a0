#pragma once

namespace core {

// Painting the matched cells in the highlight attribute.

void computeMatchColumn();
void paintMatchHighlight();

}  // namespace core
