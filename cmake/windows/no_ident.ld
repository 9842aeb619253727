/* The compiler leaves its name and version in .rdata$zzz of every object, the C runtime's too; the
   program has no use for them. Added to GNU ld's own script, before .rdata takes them in. */
SECTIONS
{
  /DISCARD/ : { *(.rdata$zzz) }
}
INSERT BEFORE .rdata;
