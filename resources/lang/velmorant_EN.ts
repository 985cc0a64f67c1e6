<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Velmorant</name>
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
        <source>:decrypt_error_dna:</source>
        <translation>The file can not be decrypted. Illegible content or incorrect DNA</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Deciphering</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Downloading</translation>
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
        <source>:faqs:</source>
        <translation>Frequently Asked Questions</translation>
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
        <source>:hint_decrypt_file:</source>
        <translation>Decrypt files</translation>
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
        <source>:invalid_file_name:</source>
        <translation>The file name is not valid.</translation>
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
        <source>:no:</source>
        <translation>No</translation>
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
        <source>:save_file_error:</source>
        <translation>The file could not be saved in that folder.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Browse by folders</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>The file could not be sent.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Sending</translation>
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
