// The main window and its pages are added here.
