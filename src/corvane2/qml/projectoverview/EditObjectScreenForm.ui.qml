// The editing screen's layout is that of the creation screen.
CreateObjectScreenForm { }
