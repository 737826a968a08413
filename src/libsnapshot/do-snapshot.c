/*
 * Passes the command line to do_snapshot_main and returns its result.
 */
#include "libsnapshot/snapshot.h"

int main(int argc, char **argv)
{
    return do_snapshot_main(argc, argv);
}
