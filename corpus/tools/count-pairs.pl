#!/usr/bin/env perl
# Word pairs that go together, as "TENTHS FIRST SECOND" lines, TENTHS =
# round(10 log10(p(pair) / (p(first) p(second)))), for lang/make-tables.sh.
#   count-pairs.pl WORDS LIMIT WEIGHT:FILE...
# WORDS is count-words.pl's list, whose shares p(word) are; a pair is two
# of its words one after the other within a clause (no mark between them),
# read as count-words.pl reads words; p(pair) is the texts' shares mixed by
# WEIGHT. Of the LIMIT commonest pairs those more common than chance are kept.
use strict; use warnings;
my ($wordsfile, $limit, @sources) = @ARGV;
my %pw; open my $wf, '<', $wordsfile or die; while (<$wf>) { my ($t, $w) = split; $pw{$w} = 10 ** (-$t / 10); }
my (%p, $weights);
for my $source (@sources) {
  my ($weight, $file) = split /:/, $source, 2;
  open my $in, '<:encoding(UTF-8)', $file or die "$file: $!\n";
  my (%count, $total);
  while (my $line = <$in>) {
    $line =~ s/(?<=\p{L})[\x{27}\x{2019}](?=\p{L})//g;
    for my $sentence (split /[.;:!?,()"]/, $line) {
      my @w = map { uc } ($sentence =~ /\p{L}+/g);
      for my $i (1 .. $#w) {
        next unless exists $pw{$w[$i-1]} && exists $pw{$w[$i]};
        $count{"$w[$i-1] $w[$i]"}++; $total++;
      }
    }
  }
  $p{$_} += $weight * $count{$_} / $total for keys %count;
  $weights += $weight;
}
my @pairs = sort { $p{$b} <=> $p{$a} || $a cmp $b } keys %p;
splice(@pairs, $limit) if @pairs > $limit;
for my $pair (@pairs) {
  my ($a, $b) = split / /, $pair;
  my $pmi = log(($p{$pair} / $weights) / ($pw{$a} * $pw{$b})) / log(10);
  my $t = int(10 * $pmi + 0.5);
  print "$t $pair\n" if $t > 0;
}
