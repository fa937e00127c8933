// The online services are added here.
