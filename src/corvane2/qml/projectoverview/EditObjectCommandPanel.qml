// The editing screen's buttons are those of the creation screen.
CreateObjectCommandPanel { }
