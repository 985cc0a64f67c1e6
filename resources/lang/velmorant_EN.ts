<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Attach a file</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>A Velmorant product</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Send messages with Enter</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Sign off</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Connection rejected or wait time exhausted. Check your internet connection and try again</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>The new contact has been successfully created!</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Contact successfully deleted</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creating unique file</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Decompressing</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Decipher</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Deciphering</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Delete conversation</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Delete current conversation?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Do you want to eliminate</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Encrypting</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>The user you are trying to register already exists</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Frequently Asked Questions</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Find contacts</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>The messages in this conversation are encrypted end-to-end.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generating directory tree</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>About Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Add contact</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Decrypt files</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Delete contact</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>This contact is not available</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Encrypt files and folders</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Adding files to the virtual drive ...</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>This contact has not yet accepted your request</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Username does not exist</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Invitation sent</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Invite a friend who is not on Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Invite a friend</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Change of language</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Language selection</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>I</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Write the message</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>This contact is not valid.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>To accept</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Browse by folders</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Show profile</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extract from a picture</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Hide in a picture</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Steganography</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Username or email</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verify your connection to perform this operation.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Virtual units</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>wants to be your friend.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant will try to run. But for the best results, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>you need a resolution of at least 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>Your screen resolution is too small for Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Writing ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Yes</translation>
    </message>
</context>
</TS>
