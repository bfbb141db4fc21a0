/* The start files' words of initialised data (__dso_handle, data_start) never
   change after the program starts: they go with the data that is made
   read-only then, so that nothing initialised follows it in the file. */
SECTIONS
{
  .data.rel.ro.start_files : { *crtbeginS.o(.data.rel.local) *Scrt1.o(.data) }
}
INSERT AFTER .data.rel.ro;
