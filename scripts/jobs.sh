# Sourced by the scripts: the one job count of their builds and test runs.
# CORVANE_JOBS when set; else the machine's cores up to eight, which fill the
# machine the suite is sized for and leave a shared one usable.
JOBS=${CORVANE_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
