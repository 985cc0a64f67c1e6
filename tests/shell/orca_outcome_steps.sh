# What the screen reader hears as outcomes of the keys-only scenario's steps, said when they happen
# without a dialog (sourced by real_window_keys.sh after orca_steps.sh): the account made at the end of
# the registration, the screens the menu opens (those whose name differs from their menu entry's) and
# the file put in the unit. orca_finish checks each was spoken.
orca_outcomes=(
    --heard "User created successfully"
    --heard "Encrypt files and folders"
    --heard "Decrypt files"
    --heard "Added to the virtual unit: notes.txt"
)
