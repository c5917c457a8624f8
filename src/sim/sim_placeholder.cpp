// The device simulator (being built; see sim.h once it lands).
