/* For the Apple-target check only: the allocator's statistics. */
#ifndef TOVRIX_CHECK_MALLOC_MALLOC_H
#define TOVRIX_CHECK_MALLOC_MALLOC_H

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif
  typedef struct _malloc_zone_t malloc_zone_t;

  typedef struct malloc_statistics_t
  {
    unsigned blocks_in_use;
    size_t size_in_use;
    size_t max_size_in_use;
    size_t size_allocated;
  } malloc_statistics_t;

  /* A NULL zone sums the statistics of every zone. */
  void malloc_zone_statistics(malloc_zone_t* zone, malloc_statistics_t* stats);
#ifdef __cplusplus
}
#endif

#endif
