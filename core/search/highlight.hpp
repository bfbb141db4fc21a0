#pragma once
// Painting the matched cells in the highlight attribute.

void computeMatchColumn();
void paintMatchHighlight();
