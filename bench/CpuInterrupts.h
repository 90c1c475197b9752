#pragma once

// The interrupts one processor has taken since boot, all kinds summed (timer, inter-processor
// calls, devices), from /proc/interrupts; -1 where that cannot be read. Around a timed loop on a
// thread pinned to that processor, the difference is how many of its iterations an interrupt
// could have slowed.
long interruptsOn(int cpu);

// Pins the calling thread to the processor it runs on and returns that processor, or -1.
int pinToCurrentCpu();
