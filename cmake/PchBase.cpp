// Owner of the build's one precompiled header (see corvana_pch in Corvana.cmake); nothing else.
