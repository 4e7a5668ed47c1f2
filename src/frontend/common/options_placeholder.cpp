// Placeholder until the frontends land.
