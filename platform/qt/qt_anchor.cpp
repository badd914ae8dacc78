// An empty function: calling it has no effect and returns nothing.
void KobriQtPlatformAnchor() {}
