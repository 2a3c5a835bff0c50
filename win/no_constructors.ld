/* varnock.exe has no C runtime start-up, so nothing would run a static
   constructor: an object that needs one would stay unconstructed. The
   default script frames the constructor list with two words; anything
   between them fails the link. */
ASSERT(___DTOR_LIST__ - ___CTOR_LIST__ == 8,
       "varnock.exe has a static constructor, but no start-up runs constructors")
