// The preset library starts here.
