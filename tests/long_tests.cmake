# Read by CTest after the discovered test lists: tests that do a great deal
# of work on purpose get more time than the default, which would stop them
# on a slow machine under the sanitizers.
#
# The unique-name search runs to its bound of 999,999 candidates, each a
# lookup on the drive.
set_tests_properties(LongNamesShort.UniqueNameGivesUpWhenEveryCandidateIsTaken PROPERTIES TIMEOUT 900)
