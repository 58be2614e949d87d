#pragma once

// The tuner module's start-up step: COM on the calling (GUI) thread, once per process.
void InitializeTunerModule();
