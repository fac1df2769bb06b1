#pragma once

// Every deliverable is built with hidden visibility; what another deliverable
// may call is marked with this attribute (the same on both sides on Linux).
#define CORVANE_EXPORT __attribute__((visibility("default")))
